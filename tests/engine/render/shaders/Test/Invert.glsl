// A full-screen post effect: the camera's image with its colours inverted.
#pragma ztest always
#pragma zwrite off
#pragma cull off
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform sampler2D _MainTex;
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec2 a_UV0;
out vec2 v_UV;
void main() {
  v_UV = a_UV0;
  gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
out vec4 o_Color;
void main() { o_Color = vec4(1.0 - texture(_MainTex, v_UV).rgb, 1.0); }
#endif
