# plotter pens
CDF 1
color 5 1 0 0.5  # red
color 7 0.1 0.2 0.3
