say before record
record
say never
