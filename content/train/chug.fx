chug 8
level 0.5
