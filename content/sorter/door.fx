door
level 0.6
