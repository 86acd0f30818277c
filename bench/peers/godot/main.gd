# The peer workload on Godot 3: 200 crates in a grid, each moving down by
# 0.4 units and turning by half a turn, both ease-out bounce, looping, under
# Godot's own Tween nodes; the same rule as make_scene.sh writes for the game.
# Arguments after the engine's own: image=CRATE.png frames=FRAMES (frames
# drawn before it quits).
extends Node2D

const PIXELS_PER_UNIT = 112.5  # 720 pixels show 6.4 world units

var frames = 1
var drawn = 0


func _argument(name, default):
	for a in OS.get_cmdline_args():
		if a.begins_with(name + "="):
			return a.substr(name.length() + 1, a.length())
	return default


func _loop(sprite, property, from, to, seconds):
	var t = Tween.new()
	add_child(t)
	t.interpolate_property(sprite, property, from, to, seconds, Tween.TRANS_BOUNCE, Tween.EASE_OUT)
	t.repeat = true
	t.start()


func _ready():
	frames = int(_argument("frames", "1"))
	var image = Image.new()
	var path = _argument("image", "")
	if image.load(path) != OK:
		printerr("cannot read the crate image ", path)
		get_tree().quit(1)
		return
	var texture = ImageTexture.new()
	texture.create_from_image(image, Texture.FLAG_FILTER)
	for i in range(200):
		var c = i % 20
		var r = i / 20
		var s = Sprite.new()
		s.texture = texture
		s.position = Vector2(640 + (-5.32 + 0.56 * c) * PIXELS_PER_UNIT, 360 - (2.52 - 0.56 * r) * PIXELS_PER_UNIT)
		add_child(s)
		_loop(s, "position:y", s.position.y, s.position.y + 0.4 * PIXELS_PER_UNIT, 1.0 + 0.1 * (i % 5))
		# Counter-clockwise on screen, as the game turns it.
		_loop(s, "rotation_degrees", 0.0, -180.0, 1.5 + 0.1 * (i % 7))
	VisualServer.connect("frame_post_draw", self, "_on_frame_drawn")


func _on_frame_drawn():
	drawn += 1
	if drawn == frames:
		get_tree().quit()
