// The mesh pushed out along its normals by _OutWidth in _ColorOut, without depth writes: drawn
// before the opaque geometry it leaves a rim around the object.
#pragma zwrite off
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform vec4 _ColorOut;
uniform float _OutWidth;
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
void main() { gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position + a_Normal * _OutWidth, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = _ColorOut; }
#endif
