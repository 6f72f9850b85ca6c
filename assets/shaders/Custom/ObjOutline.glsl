// An object's outline, drawn before the opaque geometry. The first pass marks the object's own
// pixels in the stencil; the second draws a grown copy of it in _ColorOut wherever no outlined
// object is marked, so only a rim shows around the outlined shapes (touching parts read as one
// shape). The copy's back faces go into depth: they lie behind the object, so what is drawn
// later in front of the rim still covers it, and what lies behind it does not.
// _UseScale 0: the copy is pushed out along the normals by _OutWidth hundredths of a unit.
// _UseScale 1: the copy is the mesh scaled by _OutWidth about its own origin (meant for
// hard-edged meshes, whose split normals would open the corners).
#pragma queue geometry
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform vec4 _ColorOut;   // default 1 1 1 1
uniform float _OutWidth;  // default 1
uniform int _UseScale;    // default 0

#pass
#pragma colormask off
#pragma zwrite off
#pragma ztest always
#pragma stencil ref 1 comp always pass replace
#include "Custom/ObjectMask"

#pass
#pragma cull front
#pragma stencil ref 1 comp notequal
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
void main() {
  vec3 world;
  if (_UseScale != 0) {
    world = (_ObjectToWorld * vec4(a_Position * _OutWidth, 1.0)).xyz;
  } else {
    vec3 n = normalize(transpose(inverse(mat3(_ObjectToWorld))) * a_Normal);
    world = (_ObjectToWorld * vec4(a_Position, 1.0)).xyz + n * (_OutWidth * 0.01);
  }
  gl_Position = _MatrixVP * vec4(world, 1.0);
}
#endif
#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(_ColorOut.rgb, 1.0); }
#endif
