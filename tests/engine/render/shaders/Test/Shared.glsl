// Included by Test/UsesShared: a uniform and a function.
uniform vec4 _SharedTint;  // default 0 1 0 1
vec4 Tinted() { return _SharedTint; }
