chime C5 E5 G5 C6
level 0.7
