click
