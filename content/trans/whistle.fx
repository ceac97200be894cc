whistle
level 0.7
