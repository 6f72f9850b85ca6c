// Draws in the tint of its include.
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
#include "Test/Shared"
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
void main() { gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = Tinted(); }
#endif
