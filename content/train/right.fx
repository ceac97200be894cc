chime C5 E5 G5
level 0.6
