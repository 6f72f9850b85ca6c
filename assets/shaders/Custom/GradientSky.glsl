// The gradient sky, drawn over the whole view before anything else (a camera's skybox material):
// each pixel takes the colour of Custom/SkyGradient along its view ray. The material must not
// set the sky values itself: they are the globals FogSettings publishes.
#pragma queue background
#pragma ztest always
#pragma zwrite off
#pragma cull off
uniform mat4 _MatrixVP;
#include "Custom/SkyGradient"

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
// The near and far points under this corner, not yet divided: they interpolate exactly.
out vec4 v_Near;
out vec4 v_Far;
void main() {
  mat4 toWorld = inverse(_MatrixVP);
  v_Near = toWorld * vec4(a_Position.xy, -1.0, 1.0);
  v_Far = toWorld * vec4(a_Position.xy, 1.0, 1.0);
  gl_Position = vec4(a_Position.xy, 0.0, 1.0);  // writes no depth, so any depth inside the view
}
#endif

#ifdef FRAGMENT
in vec4 v_Near;
in vec4 v_Far;
out vec4 o_Color;
void main() { o_Color = vec4(SkyGradient(normalize(v_Far.xyz / v_Far.w - v_Near.xyz / v_Near.w)), 1.0); }
#endif
