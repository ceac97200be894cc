; Pauses, the schedule and idle timers, waiting, yielding and the trace.
procedure woken
[
say scheduled after idle seconds
drop wait
]
procedure ticking
[
t=t+1
say idle tick t
if t=2
[
drop idle
exit
]
]
t=0
yield run
say running on
pause 1
say paused a second
yield on
suspend
schedule 1 woken
resume
wait
say waited
idle 1 ticking
suspend
pause 3
resume
drop schedule
wait
