say before stop
stop
say never
