whoosh
level 0.7
