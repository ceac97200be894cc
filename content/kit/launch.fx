whoosh
level 0.5
