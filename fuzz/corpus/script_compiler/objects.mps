; Objects: created by class name, their properties, methods, events and copies.
procedure onpoke
[
get RECEIVER name who
get RECEIVER label what
say poked who what
]
e=Echo first
set e value 42
get e value v
get e label l
say value v label l
play e say hello there
play e
play e finish }
say after the synchronous play
set e poked onpoke
play e poke
say after the poke
c=e
get c label cl
say copy cl
r=&e
get r value rv
say reference rv
set e poked
play e poke
drop c
get c label gone
say dropped gone
x=Echo second
drop var "x"
say x
