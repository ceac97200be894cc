chime C5 E5 G5 C6
