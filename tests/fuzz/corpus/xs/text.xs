ABCX 1 2 3
"cell"	=A1*2
é
