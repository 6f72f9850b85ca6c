// Two passes: the first marks the object's own pixels in the stencil without drawing, the
// second draws the mesh pushed out along its normals everywhere but those pixels: a rim.
#pragma zwrite off
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform vec4 _ColorOut;
uniform float _OutWidth;

#pass
#pragma colormask off
#pragma stencil ref 1 comp always pass replace
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
void main() { gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(1.0); }
#endif

#pass
#pragma stencil ref 1 comp notequal
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
void main() { gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position + a_Normal * _OutWidth, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = _ColorOut; }
#endif
