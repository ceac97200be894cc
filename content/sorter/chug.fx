chug 6
level 0.6
