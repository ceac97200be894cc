steps 4 0.225
level 0.5
