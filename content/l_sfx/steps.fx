steps 8 0.18
level 0.5
