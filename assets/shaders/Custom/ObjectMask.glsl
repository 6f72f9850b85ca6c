// Included by the outline passes that only touch the stencil: the object drawn where it stands,
// writing no colour of its own (the including pass turns colour writes off).
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
void main() { gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(0.0); }
#endif
