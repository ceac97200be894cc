/*
 * Registers the four framing films under their class names, each with MakeScreenOf for that class
 * as its factory.
 */
#include "activities/framing/film_screens.h"

#include "activities/framing/closing.h"
#include "activities/framing/logo.h"
#include "activities/framing/opening.h"
#include "activities/framing/title.h"
#include "engine/screen_registry.h"

void RegisterFilmScreens() {
  RegisterScreen("Logo", MakeScreenOf<Logo>);
  RegisterScreen("Title", MakeScreenOf<Title>);
  RegisterScreen("Opening", MakeScreenOf<Opening>);
  RegisterScreen("Closing", MakeScreenOf<Closing>);
}
