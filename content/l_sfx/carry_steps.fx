steps 6 0.2
level 0.5
