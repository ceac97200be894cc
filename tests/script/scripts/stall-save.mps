say before save
save
say never
