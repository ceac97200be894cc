chime E4 C4
level 0.5
