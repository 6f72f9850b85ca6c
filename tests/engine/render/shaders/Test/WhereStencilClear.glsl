// Draws _Color only where the stencil holds 0 (what a camera clears it to).
#pragma queue 2400
#pragma stencil ref 0 comp equal
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform vec4 _Color;
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
void main() { gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = _Color; }
#endif
