; procedures.mps relays here and does not come back.
say relayed
exit
say never
