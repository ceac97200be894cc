; quit stops the program and ends the script.
say quitting
quit
say never
