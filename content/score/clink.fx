pop
level 0.5
