#pragma once

#include <string>
#include <string_view>

#include "Forms.h"

// Builds a form's components from its stored layout: each component is created in stored
// order with the form as owner and hung under its parent, its properties are set,
// references are resolved by name once all exist, events are bound to the form's handlers
// by name, and Loaded runs on every component in load order. Errors raise EReadError
// naming Form.Component.Property.
void ReadLayoutText(TForm& root, std::string_view text);
// The layout stored in the program under the form's class name.
void ReadFormLayout(TForm& root);

// A resource compiled into the program, where the program holds it: no copy when it is stored
// uncompressed, and valid as long as the program runs. Raises EReadError when there is none.
std::string_view LoadResource(const std::string& path);
