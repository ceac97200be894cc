click
level 0.6
