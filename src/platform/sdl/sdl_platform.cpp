// Placeholder: the SDL back end.
