// Draws in the global colour _TestTint alone: shows that global values reach materials.
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform vec4 _TestTint;  // default 0 0 0 1
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
void main() { gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(_TestTint.rgb, 1.0); }
#endif
