# The default sheet-metal standards shipped with the host.
#
# A standards query "NAME word ..." calls the procedure NAME with the
# query's other words as its arguments, among them "MATERIAL <material>"
# and "THICKNESS <thickness>", and answers the list it returns (an empty
# list: no standard found).  check_feature is called once per formable
# feature with its kind, material, thickness, inner radius and angle, and
# answers "" when the feature meets the standard, else a message.

# The standard's table: material, thickness, least inner bend radius.
set ::qvsmd_table {
    STEEL     1.0  1.0
    STEEL     2.0  2.0
    STEEL     3.0  3.0
    ALUMINIUM 1.0  1.5
    ALUMINIUM 2.0  3.5
    ALUMINIUM 3.0  4.5
}

# The value that follows `key` among the words, else "".
proc qvsmd_arg {words key} {
    set i [lsearch -exact -nocase $words $key]
    if {$i < 0} { return "" }
    return [lindex $words [expr {$i + 1}]]
}

# The least inner bend radius of the material at the thickness.
proc qvsmd_radius {material thickness} {
    foreach {m t r} $::qvsmd_table {
        if {[string equal -nocase $m $material] && [string is double -strict $thickness] && $t == $thickness} {
            return $r
        }
    }
    return ""
}

# BEND_RADIUS MATERIAL m THICKNESS t: the least inner bend radius.
proc BEND_RADIUS {args} {
    set r [qvsmd_radius [qvsmd_arg $args MATERIAL] [qvsmd_arg $args THICKNESS]]
    if {$r eq ""} { return [list] }
    return [list $r]
}

# MATERIALS: every material of the table.
proc MATERIALS {args} {
    set out [list]
    foreach {m t r} $::qvsmd_table { if {[lsearch -exact $out $m] < 0} { lappend out $m } }
    return $out
}

# ECHO word ...: the words as given (to see how a query reaches a procedure).
proc ECHO {args} { return $args }

proc check_feature {kind material thickness radius angle} {
    set least [qvsmd_radius $material $thickness]
    if {$least eq ""} { return "no standard for $material at $thickness" }
    if {$radius < $least} { return "bend radius $radius is below $least for $material at $thickness" }
    return ""
}
