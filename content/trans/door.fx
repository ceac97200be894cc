door
level 0.7
