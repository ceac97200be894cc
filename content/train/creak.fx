creak
level 0.4
