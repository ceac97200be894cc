#pragma once

// What the Sorter plays is looked up quietly first: a screen info or sound that its library lacks
// is said once a visit ("Can't find ...") and then left out, instead of once every time a scene
// asks for it.

// Whether file holds the resource; the first time one is missing, says so.
bool SorterFound(const char* file, const char* type, int id);
// A new visit says again what is missing.
void SorterForgetMissing();
