// Does not compile: the renderer must fall back to the error shader.
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
void main() { gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0) }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(1.0); }
#endif
