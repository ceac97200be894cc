chug 12
level 0.6
