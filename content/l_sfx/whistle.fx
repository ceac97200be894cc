whistle
level 0.3
