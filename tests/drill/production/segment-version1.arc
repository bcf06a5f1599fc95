22 serialization::archive 20 1 1
0 9 Old Drill 0  0  19 C:\Users\bob\Drills 30 C:\Users\bob\Drills\opener.drl 17 C:\Music\song.mp3 7
