chime E6 B6
level 0.5
