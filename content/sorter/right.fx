chime C5 G5
level 0.6
