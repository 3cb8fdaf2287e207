# SOUND in stream mode with QV_AUDIO_FILE, on both runtimes: the tones are recorded as a WAV
# file, the first at 440 Hz, the second at 880 Hz after it, about a second in all.
BIN="$1"
RUN="$2"
. "$(dirname "$0")/tmux_lib.sh"

compile sound
for rt in qvdos qvrlib14; do
  args="sound.EXE"; [ "$rt" = qvrlib14 ] && args="sound.EXE+"
  rm -f "$RUN/sound.wav"
  (cd "$RUN" && QV_HEADLESS=1 QV_AUDIO_FILE="$RUN/sound.wav" "$BIN/$rt" $args < /dev/null > out.txt)
  expect_equal "$?" 0 "$rt exit status"
  expect_equal "$(cat "$RUN/out.txt")" "played" "$rt output"
  [ -f "$RUN/sound.wav" ] || { echo "FAIL: $rt: no recording"; FAILURES=$((FAILURES + 1)); continue; }
  expect_equal "$(head -c 4 "$RUN/sound.wav")" "RIFF" "the recording is a WAV file"
  # Periods (rising edges through the middle value) in the first and the last 0.2 seconds
  # (4410 samples of the 22050 a second after the 44-byte header).
  edges() {
    od -An -tu1 -v -j 44 "$RUN/sound.wav" | tr -s ' ' '\n' | grep -v '^$' > "$RUN/samples.txt"
    if [ "$1" = first ]; then head -n 4410 "$RUN/samples.txt"; else tail -n 4410 "$RUN/samples.txt"; fi |
      awk 'NR > 1 && prev < 128 && $1 > 128 { n++ } { prev = $1 } END { print n + 0 }'
  }
  first=$(edges first)
  last=$(edges last)
  total=$(($(stat -c %s "$RUN/sound.wav") - 44))
  # 440 Hz gives 88 periods in 0.2 s, 880 Hz gives 176.
  [ "$first" -ge 87 ] && [ "$first" -le 89 ] || { echo "FAIL: $rt: first tone has $first periods in 0.2 s, want 88"; FAILURES=$((FAILURES + 1)); }
  # 9 ticks and 9 ticks under Windows, one more each under DOS (its tone ends on the tick
  # after its duration): 0.99 to 1.1 seconds.
  [ "$total" -ge 21700 ] && [ "$total" -le 24300 ] || { echo "FAIL: $rt: $total samples, want about 1 s"; FAILURES=$((FAILURES + 1)); }
  [ "$last" -ge 175 ] && [ "$last" -le 177 ] || { echo "FAIL: $rt: second tone has $last periods in 0.2 s, want 176"; FAILURES=$((FAILURES + 1)); }
done
finish
