; Counter loops, conditions, break and continue.
for i 1 3
say up i
for i 3 1 -1
say down i
for i 1 4 2
say odd i
for i 3
say to zero i
n=0
for n<2
[
say while n
n=n+1
]
for
[
n=n+1
if n>4
break
]
say broke at n
for i 1 4
[
if i=2
continue
say kept i
]
for i 1 2
[
for j 1 2
say nested i j
]
if 0.5
say 0.5 is true
else
say 0.5 is false
if ""
say empty is true
if 1#1
[
say never
]
else
[
say one is not one
]
