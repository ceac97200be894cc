pop
level 0.6
