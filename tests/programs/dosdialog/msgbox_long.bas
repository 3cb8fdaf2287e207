REM Type 20 is Yes and No without an icon (16 is none here); a text longer than 24 characters
REM shows its first 24; a long caption is cut to the frame's width
MESSAGEBOX "abcdefghijklmnopqrstuvwxyz0123456789", STRING$(50, 67), 20
