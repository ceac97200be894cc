#pragma once

// Makes the framing films known by their class names: Logo, Title, Opening and Closing.
void RegisterFilmScreens();
