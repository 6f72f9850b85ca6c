// Diffuse lighting from one directional light plus ambient, tinted by _Color and _MainTex;
// _Highlight adds a colour on top (drag and merge feedback).
#pragma queue geometry
uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _Highlight;       // default 0 0 0 0
uniform vec4 _LightDirection;  // default 0.3 -1 0.5 0
uniform vec4 _LightColor;      // default 0.85 0.85 0.85 1
uniform vec4 _AmbientColor;    // default 0.35 0.35 0.4 1

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec2 a_UV0;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_UV;
void main() {
  v_Normal = mat3(_ObjectToWorld) * a_Normal;
  v_Color = a_Color;
  v_UV = a_UV0;
  gl_Position = _MatrixVP * _ObjectToWorld * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_UV;
out vec4 o_Color;
void main() {
  vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
  float diffuse = max(dot(normalize(v_Normal), -normalize(_LightDirection.xyz)), 0.0);
  vec3 light = _AmbientColor.rgb + _LightColor.rgb * diffuse;
  o_Color = vec4(albedo.rgb * light + _Highlight.rgb * _Highlight.a, albedo.a);
}
#endif
