; Called by procedures.mps; the caller starts again when this ends.
say in the called script
thread
menu
