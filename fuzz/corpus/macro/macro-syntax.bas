var x;
x := summe;
