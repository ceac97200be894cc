whoosh
level 0.6
