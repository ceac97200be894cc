whoosh
level 0.8
