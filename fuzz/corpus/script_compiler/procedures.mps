; Procedures with arguments, recursion, and scripts that call and relay to others.
procedure add x y
[
sum=x+y
]
procedure countdown n
[
say count n
if n>0
[
m=n-1
call countdown m
]
]
call add 2 3
say total sum
call countdown 2
open called.mark
read seen
write 1
close
if seen=1
[
say back from the called script
drop file called.mark
relay relayed.mps
]
say calling
call called.mps
say never
