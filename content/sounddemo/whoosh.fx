whoosh
