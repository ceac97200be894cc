pop
level 0.7
